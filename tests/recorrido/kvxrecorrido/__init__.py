"""The road test of the installed program, driven through the accessibility tree."""
from .camino import Paso, Recorrido, correr, paso  # noqa: F401
from .entorno import Entorno, Fallo, esperar  # noqa: F401
