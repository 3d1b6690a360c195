#include "TPopupMenu.h"

int TPopupMenu::Track(TWinControl*, int, int) {
    return -1;
}
