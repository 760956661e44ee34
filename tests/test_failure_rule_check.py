# -*- coding: utf-8 -*-
"""The check of common/call.h's failure rule that CI runs (.ci/check_failure_rule.py): what it
finds, what it lets through, and its list of known breaches."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
SCRIPT = os.path.join(ROOT, '.ci', 'check_failure_rule.py')
PYTHON3 = '/usr/bin/python3'

# Function bodies that break the rule: each must be reported once, at the line named.
BREACHES = [
    ('two objects made before one check (the toolkit start before its mend)', 2, '''
bool start() {
    Ref atexit = Ref::steal(PyImport_ImportModule("atexit"));
    Ref function = Ref::steal(PyCFunction_New(&teardownDef, nullptr));
    Ref registered = common::callMethod(atexit.get(), kRegister, {function.get()});
    if (!registered) {
        return false;
    }
    return true;
}'''),
    ('a loop before the check of its list', 2, '''
Ref children(wxWindow* w) {
    Ref list = Ref::steal(PyList_New(0));
    for (wxWindow* child : w->GetChildren()) {
        Ref obj = objectOf(child);
        if (!list || !obj || PyList_Append(list.get(), obj.get()) < 0) return {};
    }
    return list;
}'''),
    ('a step between the making and the check', 3, '''
Ref describe(GtkWindow* box) {
    gchar* text = title(box);
    Ref caption = utf8Text(text);
    g_free(text);
    if (!caption) return {};
    return caption;
}'''),
    ('an assignment to a Ref, then an unrelated step', 4, '''
bool f(PyObject* obj) {
    Ref value;
    if (!obj) return false;
    value = Ref::steal(PyObject_Str(obj));
    other();
    return bool(value);
}'''),
    ('a method read, then another step', 2, '''
Ref f(PyObject* obj) {
    const common::Method read = common::getMethod(obj, kName);
    Ref arg = Ref::steal(PyInt_FromLong(1));
    return common::call(read, {arg.get()});
}'''),
    ('a result the block never looks at', 3, '''
void f(PyObject* obj) {
    if (obj) {
        Ref result = common::callMethod(obj, kClose);
    }
}'''),
    ('an if on something else', 2, '''
Ref f(PyObject* obj, bool flag) {
    Ref text = Ref::steal(PyObject_Repr(obj));
    if (flag) {
        log();
    }
    return text;
}'''),
    ('an if whose condition is a step of its own', 2, '''
Ref f(PyObject* obj) {
    Ref function = newFunction(obj);
    if (needsProperty(obj)) function = call(property, {function.get()});
    return function;
}'''),
    ('a call with explicit template arguments', 2, '''
Ref f(PyObject* self) {
    Ref text = live<wxTextCtrl>(self);
    step();
    return text;
}'''),
]

# Bodies that keep the rule.
KEPT = [
    ('each step checked at once', '''
Ref f(const ClassHeader& header) {
    Ref ns = Ref::steal(PyDict_New());
    if (!ns) return {};
    common::Ref module = bytes(header.module);
    if (!module || !store(ns.get(), moduleKey, module.get())) return {};
    return ns;
}'''),
    ('an empty value passed on to the next call', '''
Ref f(PyObject* obj) {
    Ref text = fromText(label(obj));
    Ref tip = common::call(reinterpret_cast<PyObject*>(&ToolTipType), {text.get()});
    return tip;
}'''),
    ('a return that looks at it', '''
Ref f(PyObject* obj) {
    Ref text = fromText(label(obj));
    return text ? common::call(tipType, {text.get()}) : Ref();
}'''),
    ('values that cannot be empty', '''
int f(PyObject* self, PyObject* tip, PyObject* kwargs, Ref other) {
    Ref old = Ref::steal(reinterpret_cast<ToolTipObject*>(self)->tip);
    Ref keywords = Ref::borrow(kwargs);
    Ref yes = common::boolean(true);
    Ref nothing = common::none();
    Ref copy = other;
    Ref taken = std::exchange(other, Ref());
    Ref item = Ref::borrow(PyTuple_GET_ITEM(tip, 0));
    step();
    return 0;
}'''),
    ('a value passed on only where a plain condition holds', '''
bool f(PyObject* ns, const MethodSpec& method, PyObject* property) {
    Ref function = newFunction(*method.function);
    if (method.property) function = call(property, {function.get()});
    return function && store(ns, method.function->name, function.get());
}'''),
    ('a clean-up that says it runs whatever the result', '''
void f(PyObject* handler, PyObject* obj) {
    // failure-rule: the event is let go whatever the call did.
    Ref result = common::call(handler, {obj});
    letGo(obj);
    if (!result) report();
}'''),
    ('a declaration in a condition', '''
bool f(PyObject* iterator) {
    while (Ref item = Ref::steal(PyIter_Next(iterator))) {
        use(item.get());
    }
    return !PyErr_Occurred();
}'''),
    ('comments, texts and other types of the same name', '''
// Ref a = f(); g();
Ref f(PyObject* obj) {
    const char* text = "Ref b = g(); h();";
    Ref result = Ref::steal(PyObject_Str(obj));
    return result;
}
PyObject* g(PyObject* obj) {
    PyObject* result = nullptr;
    result = invoke(obj);
    Py_LeaveRecursiveCall();
    return result;
}
#define CALL(x) Ref made = call(x); step()'''),
]


class FailureRuleCheck(unittest.TestCase):

    def setUp(self):
        if not os.path.exists(PYTHON3):
            self.skipTest('no %s' % PYTHON3)
        self.root = tempfile.mkdtemp(prefix='failure_rule_')
        self.addCleanup(shutil.rmtree, self.root)

    def run_check(self, files):
        for path, text in files.items():
            full = os.path.join(self.root, path)
            if not os.path.isdir(os.path.dirname(full)):
                os.makedirs(os.path.dirname(full))
            with open(full, 'w') as stream:
                stream.write(text)
        child = subprocess.Popen([PYTHON3, SCRIPT, '--root', self.root] + sorted(files),
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        out, err = child.communicate()
        self.assertEqual(err, b'')
        return child.returncode, out.decode('utf-8').splitlines()

    def test_each_breach_is_reported_at_its_line(self):
        files = dict(('toolkit/case%d.cpp' % i, body)
                     for i, (_, _, body) in enumerate(BREACHES))
        code, lines = self.run_check(files)
        self.assertEqual(code, 1)
        for i, (what, line, body) in enumerate(BREACHES):
            # Each body starts with a blank line: its first line is line 2.
            found = [l for l in lines if l.startswith('toolkit/case%d.cpp:' % i)]
            self.assertEqual(found, [l for l in found if l.startswith(
                'toolkit/case%d.cpp:%d: ' % (i, line + 1))], what)
            self.assertEqual(len(found), 1, (what, lines))
        self.assertEqual(lines[-1], '%d breach(es) of the failure rule (common/call.h)'
                         % len(BREACHES))

    def test_code_that_keeps_the_rule_passes(self):
        files = dict(('common/kept%d.cpp' % i, body) for i, (_, body) in enumerate(KEPT))
        self.assertEqual(self.run_check(files), (0, []))

    def test_each_known_breach_is_let_through_until_it_is_mended(self):
        listed = subprocess.check_output([
            PYTHON3, '-c', 'import sys; sys.path.insert(0, sys.argv[1]); '
            'import check_failure_rule as c; '
            'print("\\n".join("%s\\t%s" % k for k in sorted(c.KNOWN_BREACHES)))',
            os.path.dirname(SCRIPT)]).decode('utf-8').split('\n')
        listed = [line.split('\t') for line in listed if line]
        if not listed:
            self.skipTest('no known breaches are listed')
        for path, declaration in listed:
            with open(os.path.join(ROOT, path)) as stream:
                source = stream.read()
            self.assertEqual(self.run_check({path: source}), (0, []), path)
            # Mended: the entry must go.
            written = r'\s+'.join(re.escape(part) for part in declaration.split(' '))
            mended, count = re.subn(written, 'common::Ref unused;', source)
            self.assertEqual(count, 1, declaration)
            code, lines = self.run_check({path: mended})
            self.assertEqual(code, 1)
            self.assertIn('%s: known breach no longer found' % path, lines[0])

if __name__ == '__main__':
    unittest.main()
