"""Widget classes of the zero-cost host."""
