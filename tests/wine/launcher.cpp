// python.exe of the Windows suites. The official python27.dll comes without a program: this one
// hands its arguments to the interpreter's own main, as the interpreter's python.exe does. The
// interpreter finds its standard library in the Lib folder beside it.
#include <Python.h>

int main(int argc, char** argv) {
    return Py_Main(argc, argv);
}
