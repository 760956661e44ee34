# -*- coding: utf-8 -*-
"""Output files of the catalogue tool, put in place whole or not at all."""
import os
import tempfile


class CannotWrite(Exception):
    """The output file cannot even be begun; nothing has been written."""


def as_text(name):
    """A name given as bytes or unicode (a file, a class), as unicode: bytes read as UTF-8."""
    return name.decode('utf-8', 'replace') if isinstance(name, str) else name


class replacing(object):
    """`with replacing(path) as stream:` writes a temporary file in the folder of `path` and puts
    it in place of `path` only when the block ends without an exception: until then, and when
    it fails, `path` stays as it was."""

    def __init__(self, path):
        self.path = os.path.abspath(path)
        folder = os.path.dirname(self.path)
        if not os.path.isdir(folder):
            raise CannotWrite(u"cannot write '%s': there is no folder '%s'"
                              % (as_text(path), as_text(folder)))
        if os.path.isdir(self.path):
            raise CannotWrite(u"cannot write '%s': it is a folder" % as_text(path))
        try:
            descriptor, self.temporary = tempfile.mkstemp(
                dir=folder, prefix='.%s.' % os.path.basename(self.path), suffix='.tmp')
        except (IOError, OSError) as e:
            raise CannotWrite(u"cannot write in the folder '%s': %s"
                              % (as_text(folder), as_text(e.strerror or str(e))))
        self.stream = os.fdopen(descriptor, 'wb')

    def __enter__(self):
        return self.stream

    def __exit__(self, kind, value, trace):
        try:
            self.stream.close()
            if kind is None:
                os.chmod(self.temporary, file_mode(self.path))
                replace_file(self.temporary, self.path)
        finally:
            if os.path.exists(self.temporary):
                os.remove(self.temporary)
        return False


def file_mode(path):
    """The permissions of `path`, or those a new file gets (mkstemp's are private)."""
    try:
        return os.stat(path).st_mode & 0o7777
    except OSError:
        mask = os.umask(0)
        os.umask(mask)
        return 0o666 & ~mask


def replace_file(source, target):
    if os.name != 'nt':
        os.rename(source, target)          # atomic: a reader sees the old file or the new
        return
    import ctypes
    replace_existing, write_through = 0x1, 0x8
    if not ctypes.windll.kernel32.MoveFileExW(unicode(source), unicode(target),
                                              replace_existing | write_through):
        raise ctypes.WinError()
