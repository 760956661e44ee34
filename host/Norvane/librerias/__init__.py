"""Libraries that the host ships with itself."""
