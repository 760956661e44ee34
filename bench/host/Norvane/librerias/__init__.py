"""Libraries of the zero-cost host."""
