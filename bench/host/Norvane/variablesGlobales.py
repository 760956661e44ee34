"""Global state of the zero-cost host (imported as vg)."""
obraNueva = False
proyecto = None
alternativa = None
alternativaCopia = None
