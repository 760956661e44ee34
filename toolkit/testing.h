// What the tests use that is not toolkit API: the test controls and the counts of what is alive.
#pragma once

#include <Python.h>

namespace toolkit {

// Counters of what is alive, for the tests (`wx.live_objects`).
struct LiveCounts {
    long windows = 0;        // our C++ windows
    long windowObjects = 0;  // their Python objects
    long sizers = 0;         // our C++ sizers
    long sizerObjects = 0;   // their Python objects
};
LiveCounts& liveCounts();

bool readyTestControls(PyObject* module);

}  // namespace toolkit
