"""The host's package. Native modules built elsewhere join it through the extended path."""
from pkgutil import extend_path
__path__ = extend_path(__path__, __name__)
