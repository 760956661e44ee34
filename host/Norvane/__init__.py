"""The host's package. Native modules built elsewhere join it: every folder of the package's
name under an entry of sys.path is part of it, with or without an __init__.py, since a build's
folders hold the modules only (pkgutil.extend_path would skip them)."""
import os as _os
import sys as _sys


def _extend_path(path, name):
    """`path`, the package `name`'s, with the folders of that name under sys.path's entries."""
    for entry in _sys.path:
        if isinstance(entry, basestring):
            folder = _os.path.join(entry or _os.curdir, *name.split('.'))
            if folder not in path and _os.path.isdir(folder):
                path.append(folder)
    return path


__path__ = _extend_path(__path__, __name__)
