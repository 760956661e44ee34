"""The host's common panels; the native rotuladorMedidas joins them through the extended path."""
from pkgutil import extend_path
__path__ = extend_path(__path__, __name__)
