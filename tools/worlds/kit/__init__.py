"""The parts library for world files: one writer, one number format, checks before writing."""
