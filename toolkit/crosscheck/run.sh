#!/usr/bin/env bash
# Cross-check of our binding against the toolkit's own Python binding: the dialog in both modes
# through toolkit/preview.py (Python 2.7, build/toolkit/wx.so) and through
# dialogo_wxpython.py (/usr/bin/python3, Debian's wxPython 4.2); the geometry must be equal and
# the screenshots are compared pixel by pixel with ImageMagick's `compare`.
#
#   toolkit/crosscheck/run.sh [build folder] [output folder]
#
# Prints one line per mode and ends with status 1 when anything differs, 77 (skipped) when a tool
# it needs is missing.
set -euo pipefail
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
cd "$(dirname "$self")/../.."
build="${1:-build}"
out="${2:-$build/crosscheck}"
python2="${PYTHON2:-$(sed -n 's/^Python2_EXECUTABLE:FILEPATH=//p' "$build/CMakeCache.txt")}"
for tool in xvfb-run import compare /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "$tool not found: cross-check skipped"; exit 77; }
done
/usr/bin/python3 -c 'import wx' 2>/dev/null ||
    { echo "no wxPython for /usr/bin/python3 (python3-wxgtk4.0): cross-check skipped"; exit 77; }
# Everything on one virtual display, started once.
if [ -z "${CROSSCHECK_DISPLAY:-}" ]; then
    CROSSCHECK_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$self" "$build" "$out"
fi
mkdir -p "$out"
status=0
for mode in alternativa conjunto; do
    # PREVIEW_ENVIRONMENT: settings for our side only (a sanitized build's preloads).
    env ${PREVIEW_ENVIRONMENT:-} PYTHONPATH="host:$build/python:$build/toolkit" "$python2" -B toolkit/preview.py \
        --modo "$mode" --salida "$out/$mode-nuestro.png" --geometria "$out/$mode-nuestro.json" \
        >/dev/null
    /usr/bin/python3 toolkit/crosscheck/dialogo_wxpython.py "$mode" "$out/$mode-wxpython.png" \
        "$out/$mode-wxpython.json"
    if cmp -s "$out/$mode-nuestro.json" "$out/$mode-wxpython.json"; then
        geometry="same geometry"
    else
        geometry="GEOMETRY DIFFERS"
        status=1
        diff "$out/$mode-nuestro.json" "$out/$mode-wxpython.json" || true
    fi
    pixels=$(compare -metric AE "$out/$mode-nuestro.png" "$out/$mode-wxpython.png" \
        "$out/$mode-diferencia.png" 2>&1 || true)
    [ "$pixels" = "0" ] || status=1
    echo "$mode: $geometry, $pixels pixels differ"
done
exit $status
