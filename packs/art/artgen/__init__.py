"""Generator of the program's own pictures, cursors and sheets (see ../README.md)."""
