"""Translation of the zero-cost host: every text as written, by a builtin."""
_C = unicode
