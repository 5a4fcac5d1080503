#pragma once
// What the play tool and the solver's commands share with the window: the document they play
// on, the worker, the grid and the hint line they show on, the seams that ask the person, the
// window that parents messages, and the error box.

#include "Guarded.h"

class CellGrid;
class HintLine;
class MapDocument;
class QWidget;
class WorkRunner;
struct WindowSeams;

struct PlayParts {
    MapDocument& document;
    WorkRunner& runner;
    CellGrid* grid;
    HintLine* hints;
    const WindowSeams& seams;
    QWidget* window;
    ErrorReport report;
};
