# -*- coding: utf-8 -*-
"""Global state of the add-on, shared by its windows (imported as vg)."""

# True while the user works on a new building: the naming dialog then names alternatives;
# False while a set of improvement measures is being named.
obraNueva = False

# The project being certified.
proyecto = None

# The alternative being worked on, and the copy of the alternative that is being applied to
# the base case, if any.
alternativa = None
alternativaCopia = None
