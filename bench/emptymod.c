/* The smallest extension module: what the loader alone costs an import (the benchmark's floor
   for imports), set against an empty module compiled to .pyc. */
#include <Python.h>

PyMODINIT_FUNC initemptymod(void) {
    Py_InitModule4("emptymod", NULL, NULL, NULL, PYTHON_API_VERSION);
}
