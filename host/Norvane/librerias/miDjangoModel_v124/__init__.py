"""The host's record-mapping library: record classes kept in SQLite tables (see models)."""
