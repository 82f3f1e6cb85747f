#!/usr/bin/env python3
"""The road test of the installed program:

    recorrido.py --construccion <build> --salida <folder> [--pasos <folder>] [--solo <text>[,<text>...]]

installs the build into a temporary folder, registers a taxpayer with the
host, starts the program under a private X server with the accessibility bus
and walks the steps of pasos/ (see docs/integration.md)."""
import argparse
import os
import sys

aqui = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, aqui)

from kvxrecorrido import correr  # noqa: E402


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--construccion", required=True)
    a.add_argument("--salida", required=True)
    a.add_argument("--pasos", default=os.path.join(aqui, "pasos"))
    a.add_argument("--solo", help="only the step files whose name holds this text, or one of these comma-separated texts (and 10_, 20_, 90_: the start, the road's procedure and the end)")
    o = a.parse_args()
    filtro = None
    if o.solo:
        textos = [t for t in o.solo.split(",") if t]
        filtro = lambda archivo, p: any(t in archivo for t in textos) or archivo.startswith(("10_", "20_", "90_"))  # noqa: E731
    return correr(o.construccion, o.salida, o.pasos, filtro)


if __name__ == "__main__":
    sys.exit(main())
