# -*- coding: utf-8 -*-
"""Outputs of the catalogue tool: streams whose failed writes name the output, and files put in
place whole or not at all."""
import errno
import os
import stat
import sys
import tempfile

# A write to a pipe whose reader has gone: EPIPE, or on Windows (which has no SIGPIPE) EINVAL.
CLOSED = (errno.EPIPE, errno.EINVAL)


class CannotWrite(Exception):
    """The output file cannot even be begun; nothing has been written."""


class WriteFailed(Exception):
    """A write to the output `name` failed with `error`; `closed` when its reader has gone."""

    def __init__(self, name, error):
        Exception.__init__(self, name, error)
        self.name, self.error = name, error
        self.closed = getattr(error, 'errno', None) in CLOSED

    def reason(self):
        return as_text(getattr(self.error, 'strerror', None) or str(self.error))


def as_text(name):
    """A name given as bytes or unicode (a file, a class), as unicode: bytes read as UTF-8."""
    return name.decode('utf-8', 'replace') if isinstance(name, str) else name


class Output(object):
    """A stream of the tool (standard output, an -o file): a write or flush that fails raises
    WriteFailed, which names it, and is kept in `failed`; a flush after that does nothing (the
    failure has been told). Everything else is the stream's own."""

    def __init__(self, stream, name):
        self.stream, self.name = stream, name
        self.failed = None

    def write(self, data):
        try:
            self.stream.write(data)
        except EnvironmentError as e:
            self.failed = WriteFailed(self.name, e)
            raise self.failed

    def flush(self):
        if self.failed is not None:
            return
        try:
            self.stream.flush()
        except EnvironmentError as e:
            self.failed = WriteFailed(self.name, e)
            raise self.failed

    def __getattr__(self, name):
        return getattr(self.stream, name)


def same_file(path, others):
    """Whether `path` names one of the files `others` (after links), existing or not."""
    def key(p):
        return os.path.normcase(os.path.realpath(os.path.abspath(p)))

    mine = key(path)
    for other in others:
        if key(other) == mine:
            return True
        samefile = getattr(os.path, 'samefile', None)     # POSIX only in this interpreter
        try:
            if samefile is not None and samefile(path, other):
                return True
        except EnvironmentError:
            pass
    return False


class _Nothing(object):
    pending = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        return False


class replacing(object):
    """`with replacing(path) as stream:` writes the output file `path`.

    A regular file (or a new one), and the regular file that a symbolic link names, is written as
    a temporary file beside it and put in its place only when the block ends without an exception:
    until then, and when it fails, `path` stays as it was. The replaced file keeps its
    permissions. A named pipe or a character device (/dev/null, a terminal) is written straight
    through. Anything else is refused with CannotWrite, before anything is written: a folder, a
    block device or a socket, a file with further names (hard links, which a replacement would
    part from it), and any of the files `protected` (the database and its journals).
    `hold` makes the context in which the replacement is made, which no stop may cut short;
    `replaced` is true once it is made; `through` when the output is written straight through."""

    def __init__(self, path, protected=(), hold=_Nothing):
        self.path = os.path.abspath(path)
        self.hold = hold
        self.replaced = self.through = False
        self.temporary = None
        self.shown = shown = as_text(path)
        if same_file(self.path, protected):
            raise CannotWrite(u"cannot write '%s': it is the catalogue database or one of its "
                              u"journal files; name another file" % shown)
        try:
            mode = os.stat(self.path)
        except OSError:
            mode = None                     # a new file (or the one a broken link names)
        if mode is not None and stat.S_ISDIR(mode.st_mode):
            raise CannotWrite(u"cannot write '%s': it is a folder" % shown)
        if mode is not None and (stat.S_ISFIFO(mode.st_mode) or stat.S_ISCHR(mode.st_mode)):
            try:
                self.stream = open(self.path, 'wb')
            except EnvironmentError as e:
                raise CannotWrite(u"cannot write '%s': %s" % (shown, WriteFailed(path, e).reason()))
            self.through = True
            return
        if mode is not None and not stat.S_ISREG(mode.st_mode):
            raise CannotWrite(u"cannot write '%s': it is not a regular file (a block device or a "
                              u"socket); name a file" % shown)
        if mode is not None and mode.st_nlink > 1:
            raise CannotWrite(u"cannot write '%s': the file has %d names (hard links), which "
                              u"replacing it would part from it; name another file, or write "
                              u"through the link with 'exportar CLASS > FILE'"
                              % (shown, mode.st_nlink))
        self.target = os.path.realpath(self.path)
        folder = os.path.dirname(self.target)
        if not os.path.isdir(folder):
            raise CannotWrite(u"cannot write '%s': there is no folder '%s'"
                              % (shown, as_text(folder)))
        try:
            descriptor, self.temporary = tempfile.mkstemp(
                dir=folder, prefix='.%s.' % os.path.basename(self.target), suffix='.tmp')
        except EnvironmentError as e:
            raise CannotWrite(u"cannot write in the folder '%s': %s"
                              % (as_text(folder), WriteFailed(folder, e).reason()))
        self.stream = os.fdopen(descriptor, 'wb')

    def __enter__(self):
        return Output(self.stream, as_text(self.path))

    def __exit__(self, kind, value, trace):
        try:
            try:
                self.stream.close()
            except EnvironmentError as e:
                if kind is None:
                    raise WriteFailed(as_text(self.path), e)
            if kind is None and self.temporary is not None:
                with self.hold() as hold:
                    try:
                        os.chmod(self.temporary, file_mode(self.target))
                        replace_file(self.temporary, self.target)
                    except EnvironmentError as e:
                        raise WriteFailed(as_text(self.path), e)
                    self.replaced = True
                if hold.pending is not None:
                    raise hold.pending          # a stop that came while the file was put in place
        finally:
            if self.temporary is not None and os.path.exists(self.temporary):
                try:
                    os.remove(self.temporary)
                except OSError:
                    pass                        # the failure on its way out is the one to tell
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
    """Puts the file `source` in place of `target`. A rename does it at once where the system
    lets a rename replace a file (POSIX: a reader sees the old file or the new). Where it does
    not (Windows), MoveFileEx replaces it; without that, the old file is renamed aside first
    and removed once the new one is in place (renamed back if that fails)."""
    try:
        os.rename(source, target)
        return
    except OSError:
        if not os.path.exists(target):
            raise
    move = _move_replacing()
    if move is not None:
        move(source, target)
        return
    aside = source + '.old'
    os.rename(target, aside)
    try:
        os.rename(source, target)
    except BaseException:
        os.rename(aside, target)
        raise
    try:
        os.remove(aside)
    except OSError:
        pass


def _move_replacing():
    """Windows' MoveFileEx with the flags that replace an existing file, or None elsewhere."""
    if os.name != 'nt':
        return None
    try:
        import ctypes
        kernel32 = ctypes.windll.kernel32
    except (ImportError, AttributeError, OSError):
        return None
    replace_existing, write_through = 0x1, 0x8

    def wide(path):
        return path if isinstance(path, unicode) else path.decode(sys.getfilesystemencoding())

    def move(source, target):
        if not kernel32.MoveFileExW(wide(source), wide(target), replace_existing | write_through):
            raise ctypes.WinError()
    return move
