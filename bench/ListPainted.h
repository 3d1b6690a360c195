#pragma once

class TForm;
class TListView;

// Shows `form` and returns once `list` has been painted on the screen (the
// rows it shows decoded and drawn), or after ten seconds. Each backend has
// its own implementation.
void ShowAndPaint(TForm* form, TListView* list);

// Handles what is pending and returns once `list` has been painted again.
void ProcessUntilPainted(TListView* list);
