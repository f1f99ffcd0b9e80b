"""The error a generator stops with: its message names the world file and the body or joint."""


class WorldError(ValueError):
    pass
