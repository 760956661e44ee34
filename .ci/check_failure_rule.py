#!/usr/bin/python3
"""Checks the failure rule of common/call.h in the C++ sources: a step that can fail is followed
at once by the statement that checks its result or passes it on, so that no other step runs
once it has failed.

    .ci/check_failure_rule.py [--root DIR] [PATH...]

PATHs (files or folders, under DIR, the repository root by default) default to every C++ source
of the tree. Prints one line per breach, `path:line: ...`, and exits 1 when there is any.

What it looks for, the breach that is easiest to write and hardest to see in review: a
`Ref x = ...;` or `Method x = ...;` (also `x = ...;` of one declared so) whose value can be
empty, followed by a statement that does not name `x`: neither an `if`, `while`, `for` or
`switch` whose condition names it (or an `if` on a condition that cannot fail, whose statement
names it) nor any other statement that names it (and so passes it on), e.g.

    Ref atexit = Ref::steal(PyImport_ImportModule("atexit"));
    Ref function = Ref::steal(PyCFunction_New(&teardownDef, nullptr));   // runs after a failure
    Ref registered = common::callMethod(atexit.get(), kRegister, {function.get()});

It covers several objects made before one combined check too (the second one is the statement
after the first). A value can be empty when its initializer calls anything but what cannot fail:
`Ref::borrow`, `none`, `boolean`, `get`, `release`, `std::move`, `std::exchange`, the casts and
the interpreter's item macros. A statement that must run whatever the result (a clean-up) says
so with a comment `// failure-rule: <why>` on the declaration's line or the line above it.
"""
import argparse
import os
import re
import sys

# The tree's C++ sources.
SOURCE_DIRS = ('common', 'catalogoEquipos', 'panelesComunes', 'toolkit', 'tests/native')
SOURCE_SUFFIXES = ('.cpp', '.h')

# Known breaches left for the change that mends their files: (path, the declaration as
# written, whitespace run together). Each must still be found; one that is not has been mended
# and its entry goes. None now.
KNOWN_BREACHES = set()

# Calls that cannot leave a value empty with an exception set.
INFALLIBLE_CALLS = {
    'steal', 'borrow', 'none', 'boolean', 'get', 'release', 'move', 'exchange', 'forward',
    'Ref', 'Method',
    'reinterpret_cast', 'static_cast', 'const_cast',
    'Py_TYPE', 'PyTuple_GET_ITEM', 'PyList_GET_ITEM', 'PySequence_Fast_GET_ITEM',
    'PyTuple_GET_SIZE', 'PyList_GET_SIZE', 'PySequence_Fast_GET_SIZE',
}
CHECKED_TYPES = {'Ref', 'Method'}
STATEMENT_ENDS = {';', '{', '}', 'else'}
HEADS = {'if', 'while', 'for', 'switch'}
MARKER = re.compile(r'//\s*failure-rule:\s*\S')

TOKEN = re.compile(r'''
    (?P<space>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>"(?:\\.|[^"\\\n])*")
  | (?P<char>'(?:\\.|[^'\\\n])+')
  | (?P<name>[A-Za-z_]\w*)
  | (?P<number>\.?\d[\w.']*)
  | (?P<punct>::|->|&&|\|\||==|!=|<=|>=|.)
''', re.VERBOSE | re.DOTALL)


class Token:
    __slots__ = ('text', 'kind', 'line', 'start', 'end')

    def __init__(self, text, kind, line, start, end):
        self.text, self.kind, self.line, self.start, self.end = text, kind, line, start, end


def tokens(source):
    """The tokens of a C++ source, without comments and preprocessor lines."""
    out = []
    line = 1
    at_line_start = True
    pos = 0
    while pos < len(source):
        if at_line_start and source[pos] == '#':
            # A preprocessor line, with its continuations.
            end = pos
            while True:
                end = source.find('\n', end)
                if end < 0:
                    end = len(source)
                    break
                if source[end - 1] != '\\':
                    break
                end += 1
            line += source.count('\n', pos, end)
            pos = end
            continue
        match = TOKEN.match(source, pos)
        kind = 'raw' if match.lastgroup == 'delim' else match.lastgroup
        text = match.group()
        if kind == 'space':
            at_line_start = at_line_start or '\n' in text
        elif kind != 'comment':
            out.append(Token(text, kind, line, pos, match.end()))
            at_line_start = False
        line += text.count('\n')
        pos = match.end()
    return out


def closing(toks, i):
    """The index of the bracket that closes toks[i]."""
    pairs = {'(': ')', '[': ']', '{': '}'}
    depth = 0
    for j in range(i, len(toks)):
        if toks[j].text in pairs:
            depth += 1
        elif toks[j].text in pairs.values():
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def statement_end(toks, i):
    """The index of the `;` that ends the statement starting at toks[i] (brackets skipped)."""
    j = i
    while j < len(toks):
        if toks[j].text in ('(', '[', '{'):
            j = closing(toks, j)
        elif toks[j].text == ';' or toks[j].text == '}':
            return j
        j += 1
    return len(toks) - 1


def names(toks, i, j, name):
    """Whether toks[i:j] name the variable `name` (not a member or a qualified name)."""
    for k in range(i, j):
        if toks[k].text == name and toks[k].kind == 'name' and (
                k == 0 or toks[k - 1].text not in ('.', '->', '::')):
            return True
    return False


def may_fail(toks, i, j):
    """Whether toks[i:j] call anything that can fail (leave a value empty)."""
    for k in range(i, j - 1):
        if toks[k].kind != 'name' or toks[k].text in INFALLIBLE_CALLS:
            continue
        nxt = toks[k + 1].text
        if nxt == '(':
            return True
        if nxt == '<':
            # An explicit template argument list, then the call.
            depth = 0
            for m in range(k + 1, j):
                if toks[m].text == '<':
                    depth += 1
                elif toks[m].text == '>':
                    depth -= 1
                    if depth == 0:
                        if m + 1 < j and toks[m + 1].text == '(':
                            return True
                        break
                elif toks[m].text in (';', '{', '}', '&&', '||'):
                    break
    return False


def declaration(toks, i, scopes):
    """(name, index of `=` or `{`) where toks[i] starts a checked variable's declaration with
    an initializer, or an assignment to one declared in an enclosing scope; else None. A
    declaration is entered in the innermost scope."""
    if i > 0 and toks[i - 1].text not in STATEMENT_ENDS:
        return None
    k = i
    if toks[k].text == 'const':
        k += 1
    if k + 2 < len(toks) and toks[k].text == 'common' and toks[k + 1].text == '::':
        k += 2
    if k + 2 < len(toks) and toks[k].text in CHECKED_TYPES and toks[k + 1].kind == 'name':
        name = toks[k + 1].text
        scopes[-1].add(name)
        if toks[k + 2].text in ('=', '{'):
            return name, k + 2
        return None
    if k == i and toks[k].kind == 'name' and k + 1 < len(toks) and toks[k + 1].text == '=' \
            and any(toks[k].text in scope for scope in scopes):
        return toks[k].text, k + 1
    return None


def passed_on(toks, nxt, name):
    """(whether the statement at toks[nxt] checks `name` or passes it on, index of its last
    token): an `if`, `while`, `for` or `switch` whose condition names it, or an `if` on a
    condition that cannot fail whose statement names it; any other statement that names it."""
    head = toks[nxt].text
    if head == '}':
        return False, nxt
    if head in HEADS and nxt + 1 < len(toks) and toks[nxt + 1].text == '(':
        stop = closing(toks, nxt + 1)
        if names(toks, nxt + 1, stop, name):
            return True, stop
        if head == 'if' and not may_fail(toks, nxt + 2, stop) and stop + 1 < len(toks):
            body = stop + 1
            if toks[body].text == '{' and body + 1 < len(toks):
                body += 1
            return names(toks, body, statement_end(toks, body), name), stop
        return False, stop
    stop = statement_end(toks, nxt)
    return names(toks, nxt, stop, name), stop


def check_text(source):
    """The breaches in one source: (line, name, declaration text, next statement text)."""
    toks = tokens(source)
    lines = source.split('\n')
    scopes = [set()]
    found = []
    for i in range(len(toks)):
        if toks[i].text == '{':
            scopes.append(set())
        elif toks[i].text == '}' and len(scopes) > 1:
            scopes.pop()
        decl = declaration(toks, i, scopes)
        if decl is None:
            continue
        name, eq = decl
        end = statement_end(toks, eq)
        if toks[end].text != ';' or end + 1 >= len(toks):
            continue
        if not may_fail(toks, eq + 1 if toks[eq].text == '=' else eq, end):
            continue
        text = ' '.join(source[toks[i].start:toks[end].end].split())
        # The marker may stand on the line above the declaration.
        if any(MARKER.search(line) for line in lines[max(0, toks[i].line - 2):toks[end].line]):
            continue
        ok, shown_end = passed_on(toks, end + 1, name)
        if not ok:
            shown = ' '.join(source[toks[end + 1].start:toks[shown_end].end].split())
            if len(shown) > 60:
                shown = shown[:57] + '...'
            found.append((toks[i].line, name, text, shown))
    return found


def sources(root, paths):
    """The C++ sources under `root` named by `paths` (files or folders), by default the tree's."""
    out = []
    for path in paths or SOURCE_DIRS:
        full = os.path.join(root, path)
        if os.path.isdir(full):
            for folder, _, files in os.walk(full):
                out.extend(os.path.relpath(os.path.join(folder, f), root)
                           for f in files if f.endswith(SOURCE_SUFFIXES))
        elif os.path.isfile(full):
            out.append(os.path.relpath(full, root))
    return sorted(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), os.pardir))
    parser.add_argument('paths', nargs='*')
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    files = sources(root, args.paths)
    breaches = 0
    seen = set()
    for path in files:
        with open(os.path.join(root, path), encoding='utf-8') as f:
            source = f.read()
        for line, name, text, shown in check_text(source):
            if (path, text) in KNOWN_BREACHES:
                seen.add((path, text))
                continue
            breaches += 1
            print('%s:%d: `%s` may have failed, and the next statement neither checks nor '
                  'passes it on: %s' % (path, line, name, shown))
    checked = set(files)
    for path, text in sorted(set(KNOWN_BREACHES) - seen):
        if path in checked:
            breaches += 1
            print('%s: known breach no longer found (mended? then its entry goes): %s'
                  % (path, text))
    if breaches:
        print('%d breach(es) of the failure rule (common/call.h)' % breaches)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
