"""The host's common panels; the native rotuladorMedidas joins them through the extended path."""
from Norvane import _extend_path

__path__ = _extend_path(__path__, __name__)
