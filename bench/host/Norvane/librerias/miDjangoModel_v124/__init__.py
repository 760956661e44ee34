"""The zero-cost record-mapping library."""
