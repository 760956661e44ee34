# -*- coding: utf-8 -*-
"""What tools read from a module's methods: signatures from code objects, against the plain
Python reference of the module."""
import ast
import inspect
import os

REFERENCE_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              os.pardir, os.pardir, 'reference'))


def reference_signatures(file_name):
    """{(class name, method name): (parameters, *args name, **kwargs name)} of every method
    defined in the class statements of reference/<file_name>."""
    with open(os.path.join(REFERENCE_DIR, file_name)) as source:
        tree = ast.parse(source.read())
    signatures = {}
    for cls in tree.body:
        if not isinstance(cls, ast.ClassDef):
            continue
        for node in cls.body:
            if isinstance(node, ast.FunctionDef):
                signatures[cls.name, node.name] = (
                    [arg.id for arg in node.args.args], node.args.vararg, node.args.kwarg)
    return signatures


def code_signatures(module, class_names):
    """The same, read by `inspect.getargs` from the code object of each method of the named
    classes of `module` (a property's getter for a property)."""
    signatures = {}
    for name in class_names:
        for attribute, value in vars(getattr(module, name)).items():
            function = value.fget if isinstance(value, property) else value
            if hasattr(function, 'func_code'):
                signatures[name, attribute] = tuple(inspect.getargs(function.func_code))
    return signatures
