"""Tests of the parts library and of the world scripts; run by CTest as worlds_kit."""
