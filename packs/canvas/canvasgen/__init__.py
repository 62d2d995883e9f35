"""Generators of the canvas packs' pictures."""
