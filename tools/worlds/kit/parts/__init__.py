"""Assemblies: functions that add a machine part to a World and return the ids it used."""
