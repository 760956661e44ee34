"""The add-on's own window and widget classes, on top of wx."""
