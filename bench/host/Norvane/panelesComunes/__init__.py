"""The benchmark's zero-cost host: every host call the modules make, as cheap as Python allows,
so that what is timed is the modules' own work. Native modules join the package through the
extended path, as with the real host."""
from pkgutil import extend_path
__path__ = extend_path(__path__, __name__)
