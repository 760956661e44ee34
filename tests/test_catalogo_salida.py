# -*- coding: utf-8 -*-
"""The catalogue tool damages no file it is pointed at, and what it says at its end is what it
did: -o over the database, links, pipes and devices; stops and signals while files are written
and committed; standard output closed or full; write errors; the Windows ways of a closed pipe and
of a rename that does not replace."""
import errno
import os
import signal
import stat
import subprocess
import textwrap
import threading
import time
import unittest

from catalogue_tool import (SAMPLE, ToolCase, database_rows, messages, read_csv, run_main,
                            tool_command, tool_environment)

POSIX = os.name == 'posix'
FABRICANTES = os.path.join(SAMPLE, 'Fabricante.csv')
BEFORE = u'lo que había\n'.encode('utf-8')


class Target(ToolCase):
    """What -o writes, and what it refuses."""

    def setUp(self):
        super(Target, self).setUp()
        self.manufacturers()
        self.export = self.exported('Fabricante').encode('utf-8')

    def listing_is_whole(self):
        status, out, err = self.tool('listar', 'Fabricante')
        self.assertEqual((status, err), (0, u''))
        self.assertIn(u'Fabricante (4)', out)

    def test_the_database_and_its_journals_are_refused(self):
        targets = [self.database, os.path.join(self.folder, '.', 'catalogo.sqlite')]
        targets += [self.database + suffix for suffix in ('-wal', '-shm', '-journal')]
        if POSIX:
            os.symlink(self.database, os.path.join(self.folder, 'enlace.sqlite'))
            os.link(self.database, os.path.join(self.folder, 'otro_nombre.sqlite'))
            targets += [os.path.join(self.folder, name)
                        for name in ('enlace.sqlite', 'otro_nombre.sqlite')]
        before = sorted(os.listdir(self.folder))
        for target in targets:
            status, out, err = self.tool('exportar', 'Fabricante', '-o', target)
            self.assertEqual((status, out), (2, u''), target)
            self.assertTrue(err.startswith(u'catalogo.py: error: '), err)
            self.assertEqual(len(err.splitlines()), 1, err)
            self.listing_is_whole()
            self.assertEqual(sorted(os.listdir(self.folder)), before, target)

    @unittest.skipUnless(POSIX, "links, named pipes and device nodes of a POSIX system")
    def test_links_pipes_and_devices_are_written_as_what_they_are(self):
        kept = self.write('guardado.csv', u'lo que había\n')
        link = os.path.join(self.folder, 'enlace.csv')
        os.symlink(kept, link)
        status, out, err = self.tool('exportar', 'Fabricante', '-o', link)
        self.assertEqual((status, err), (0, u''))
        self.assertTrue(os.path.islink(link))
        with open(kept, 'rb') as stream:
            self.assertEqual(stream.read(), self.export)

        pipe = os.path.join(self.folder, 'tuberia')
        os.mkfifo(pipe)
        received = []
        reader = threading.Thread(target=lambda: received.append(open(pipe, 'rb').read()))
        reader.start()
        status, out, err = self.tool('exportar', 'Fabricante', '-o', pipe)
        reader.join(30)
        self.assertEqual((status, err, received), (0, u'', [self.export]))
        self.assertTrue(stat.S_ISFIFO(os.lstat(pipe).st_mode))

        twice = self.write('dos_nombres.csv', u'lo que había\n')
        os.link(twice, os.path.join(self.folder, 'segundo.csv'))
        status, out, err = self.tool('exportar', 'Fabricante', '-o', twice)
        self.assertEqual(status, 2)
        self.assertIn(u'hard links', err)
        self.assertEqual(os.stat(twice).st_nlink, 2)
        with open(twice, 'rb') as stream:
            self.assertEqual(stream.read(), BEFORE)

        device = os.path.join(self.folder, 'nulo')
        try:
            os.mknod(device, stat.S_IFCHR | 0o666, os.makedev(1, 3))   # as /dev/null
        except OSError as e:
            if e.errno != errno.EPERM:
                raise
            return                      # device nodes are for root
        status, out, err = self.tool('exportar', 'Fabricante', '-o', device)
        self.assertEqual((status, err), (0, u''))
        self.assertTrue(stat.S_ISCHR(os.lstat(device).st_mode))
        leftovers = [name for name in os.listdir(self.folder) if name.endswith('.tmp')]
        self.assertEqual(leftovers, [])

    def test_a_file_is_replaced_where_a_rename_does_not_replace(self):
        # Windows: os.rename onto an existing file fails. Without MoveFileEx, the old file goes
        # aside until the new one is in place; if that fails, it comes back.
        refusing = textwrap.dedent('''
            import errno, os
            import catalogo_output
            catalogo_output._move_replacing = lambda: None
            _rename = os.rename
            failures = %r
            def rename(source, target):
                if os.path.exists(target):
                    raise OSError(errno.EEXIST, 'Cannot create a file when that file already exists')
                if source.endswith('.tmp') and failures:
                    failures.pop()
                    raise OSError(errno.EACCES, 'Access is denied')
                _rename(source, target)
            os.rename = rename
            ''')
        for failures, status, content in (([], 0, self.export), ([1], 1, BEFORE)):
            target = self.write('Fabricante.csv', u'lo que había\n')
            result = run_main(self.database, ['exportar', 'Fabricante', '-o', target],
                              refusing % failures)
            self.assertEqual(result[0], status, result)
            with open(target, 'rb') as stream:
                self.assertEqual(stream.read(), content)
            self.assertEqual(sorted(os.listdir(self.folder)), ['Fabricante.csv', 'catalogo.sqlite'])
        self.assertIn(u"cannot write '%s': Access is denied; '%s' is left as it was"
                      % (target, target), result[2])


def child_code(before, arguments):
    """A child that runs the tool's main after `before`, with the process's own streams."""
    return textwrap.dedent(before) + textwrap.dedent('''
        import sys
        import catalogo
        sys.exit(catalogo.main(%r))
        ''') % (arguments,)


class Stops(ToolCase):
    @unittest.skipUnless(POSIX, "SIGTERM and SIGHUP as a POSIX system sends them")
    def test_sigterm_and_sighup_during_an_export_leave_the_file_and_no_temporary_one(self):
        many = self.write('Fabricante.csv', u'nombre\n' + u''.join(
            u'Fabricante nº %d\n' % n for n in range(300)))
        self.import_ok(many)
        target = self.write('salida.csv', u'lo que había\n')
        marker = os.path.join(self.folder, 'a_medias')
        # The export stops halfway, until the signal comes.
        halfway = '''
            import os, time
            import catalogo_csv
            _row_text, _rows = catalogo_csv.row_text, []
            def row_text(cells):
                _rows.append(1)
                if len(_rows) == 100:
                    open(%r, 'w').close()
                    time.sleep(60)
                return _row_text(cells)
            catalogo_csv.row_text = row_text
            ''' % marker
        for number, name in ((signal.SIGTERM, u'SIGTERM'), (signal.SIGHUP, u'SIGHUP')):
            code = child_code(halfway, ['--bd', self.database, 'exportar', 'Fabricante',
                                        '-o', target])
            child = subprocess.Popen(tool_command(None)[:2] + ['-c', code], cwd=self.folder,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=tool_environment({}))
            for _ in range(3000):
                if os.path.exists(marker) or child.poll() is not None:
                    break
                time.sleep(0.01)
            child.send_signal(number)
            out, err = child.communicate()
            self.assertEqual(child.returncode, 128 + number, err)
            self.assertEqual(err.decode('utf-8'), u'catalogo.py: stopped by %s; the export is '
                             u'incomplete; an -o FILE is left as it was\n' % name)
            with open(target, 'rb') as stream:
                self.assertEqual(stream.read(), BEFORE)
            os.remove(marker)
            self.assertEqual(sorted(os.listdir(self.folder)),
                             ['Fabricante.csv', 'catalogo.sqlite', 'salida.csv'])

    def test_a_stop_while_a_file_is_committed_waits_for_the_commit_and_says_so(self):
        # The stop that Ctrl-C gives, as the handler sees it, the moment the commit has ended.
        at_commit = '''
            import signal
            from Norvane.librerias.miDjangoModel_v124 import models
            _terminar = models._terminar
            def terminar(conexion, confirmar, savepoint=None):
                _terminar(conexion, confirmar, savepoint)
                if confirmar and not savepoint:
                    signal.getsignal(signal.SIGINT)(signal.SIGINT, None)
            models._terminar = terminar
            '''
        files = [FABRICANTES, os.path.join(SAMPLE, 'SolarTermica.csv')]
        status, out, err = run_main(self.database, ['importar'] + files, at_commit)
        self.assertEqual(status, 130)
        self.assertEqual(out.splitlines(), [
            FABRICANTES + u': 4 rows read, 4 written, 0 rejected',
            files[1] + u': not tried (an earlier file stopped the import)'])
        self.assertEqual(err, u'catalogo.py: interrupted; %s was written whole before the stop; '
                         u'the files after it were not tried\n' % FABRICANTES)
        self.assertEqual(len(database_rows(self.database, 'catalogo_Fabricante')), 4)

        target = self.write('salida.csv', u'lo que había\n')
        at_replace = '''
            import signal
            import catalogo_output
            _replace = catalogo_output.replace_file
            def replace_file(source, target):
                _replace(source, target)
                signal.getsignal(signal.SIGINT)(signal.SIGINT, None)
            catalogo_output.replace_file = replace_file
            '''
        status, out, err = run_main(self.database, ['exportar', 'Fabricante', '-o', target],
                                    at_replace)
        self.assertEqual((status, err), (130, u"catalogo.py: interrupted after '%s' was "
                                              u"written whole\n" % target))
        self.assertEqual(len(read_csv(open(target, 'rb').read())), 4)


class ClosedOrFullOutput(ToolCase):
    def counts(self):
        return [len(database_rows(self.database, 'catalogo_' + name[:-4]))
                for name in sorted(os.listdir(SAMPLE))]

    def test_an_import_goes_to_its_end_when_its_summary_cannot_be_written(self):
        whole = [len(read_csv(open(os.path.join(SAMPLE, name), 'rb').read()))
                 for name in sorted(os.listdir(SAMPLE))]
        went_on = u'the import went on: 25 rows read, 25 written, 0 rejected'
        if os.path.exists('/dev/full'):
            with open('/dev/full', 'wb') as full:
                status, _, err = self.tool('importar', SAMPLE, stdout=full)
            self.assertEqual(status, 1)
            self.assertEqual(err, u'catalogo.py: error: standard output could not be written (No '
                             u'space left on device), so the summary is incomplete; %s\n' % went_on)
            self.assertEqual(self.counts(), whole)
            os.remove(self.database)

        # `importar ... | head -1`, once head has gone.
        child = subprocess.Popen(tool_command(self.database, 'importar', SAMPLE),
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=self.folder,
                                 env=tool_environment({}))
        child.stdout.close()
        err = messages(child.stderr.read())
        self.assertEqual(child.wait(), 141)
        self.assertEqual(err, u'catalogo.py: error: standard output was closed, so the summary is '
                         u'incomplete; %s\n' % went_on)
        self.assertEqual(self.counts(), whole)
        os.remove(self.database)

        # Windows has no SIGPIPE: a write to a closed pipe fails with EINVAL.
        closed = '''
            import errno
            class Closed(object):
                def write(self, data):
                    raise IOError(errno.EINVAL, 'Invalid argument')
                def flush(self):
                    raise IOError(errno.EINVAL, 'Invalid argument')
            '''
        status, out, err = run_main(self.database, ['importar', SAMPLE], closed, out='Closed()')
        self.assertEqual(status, 141)
        self.assertIn(went_on, err)
        self.assertEqual(self.counts(), whole)
        for command in (['listar'], ['exportar', 'Fabricante']):
            self.assertEqual(run_main(self.database, command, closed, out='Closed()'),
                             (141, u'', u''))

    def test_a_write_that_fails_ends_in_one_line_naming_the_output(self):
        self.manufacturers()
        if os.path.exists('/dev/full'):
            for command in (['listar'], ['exportar', 'Fabricante']):
                with open('/dev/full', 'wb') as full:
                    status, _, err = self.tool(*command, stdout=full)
                self.assertEqual((status, err), (1, u'catalogo.py: error: cannot write standard '
                                                    u'output: No space left on device\n'), command)
        target = self.write('salida.csv', u'lo que había\n')
        disk_full = '''
            import errno, os
            _fdopen = os.fdopen
            class Full(object):
                def __init__(self, stream):
                    self.stream, self.size = stream, 0
                def write(self, data):
                    self.size += len(data)
                    if self.size > 100:
                        raise IOError(errno.ENOSPC, 'No space left on device')
                    self.stream.write(data)
                def __getattr__(self, name):
                    return getattr(self.stream, name)
            os.fdopen = lambda *arguments: Full(_fdopen(*arguments))
            '''
        status, out, err = run_main(self.database, ['exportar', 'Fabricante', '-o', target],
                                    disk_full)
        self.assertEqual((status, err), (1, u"catalogo.py: error: cannot write '%s': No space "
                                            u"left on device; '%s' is left as it was\n"
                                         % (target, target)))
        with open(target, 'rb') as stream:
            self.assertEqual(stream.read(), BEFORE)
        self.assertEqual(sorted(os.listdir(self.folder)), ['catalogo.sqlite', 'salida.csv'])


if __name__ == '__main__':
    unittest.main()
