#include "TPopupMenu.h"

int TPopupMenu::Track(TWinControl*, int, int, int) {
    return -1;
}
