/*
 * Turns tables into a working window. BuildForm walks the control table once: each row makes a
 * control of the type its member pointer names, hands it to the form, sets it up through the Apply
 * and Bind overloads for that type and stores the pointer in the form's member. Parents are looked
 * up by name during the walk, so a container's row must come before the rows inside it. Tab order
 * and label targets wait until the walk is over. Bound events keep a reference to the form, so it
 * must be alive whenever one fires.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Application.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TListView.h"
#include "TPanel.h"
#include "TPopupMenu.h"

// A form's layout as data: the form's own settings and one row per control.
// Every backend builds the window from the same table, and every handler it
// binds runs through Application->Dispatch.

constexpr int kNoTabStop = -1;

// Extras that only some kinds of control read. An Apply overload takes the fields for its own type
// and ignores the rest, so a setting on the wrong kind of control has no effect and raises no
// error.
struct ControlSettings {
    Glyph glyph = Glyph::None;
    bool cancel = false;                   // buttons: Esc in the form clicks it
    bool lowered = false;                  // panels: a lowered edge
    bool statusBar = false;                // panels: the window's status bar
    bool live = false;                     // labels: new captions are read out
    // Points at an array of columnCount entries, read while the form is built; the two must agree,
    // since nothing else marks the array's end.
    const TListColumn* columns = nullptr;  // list views
    std::size_t columnCount = 0;
    // Looked up by name in BuildForm's second pass, so the label's row may stand before or after
    // the row it points to.
    const char* focusControl = nullptr;  // labels: the name of the control they name
};

// The handlers of one table row, as pointers to the form's methods. A null one leaves that event
// of the control unset.
template <class Form>
struct EventBinding {
    using Notify = void (Form::*)(TObject*);
    using ListChange = void (Form::*)(TObject*, TListItem*, TItemChange);
    using ListEdited = void (Form::*)(TObject*, TListItem*, const AnsiString&);
    using ListItemKey = void (Form::*)(TObject*, TListItem*);
    using ListSubItemEdited = void (Form::*)(TObject*, TListItem*, int, const AnsiString&);

    constexpr EventBinding() = default;
    // Not explicit, so that a button's row can give just the method's address as its event.
    constexpr EventBinding(Notify handler) : onClick(handler) {}
    // Handlers go by position: to bind a later one, such as pasteKey, a row passes nullptr for
    // those it skips.
    constexpr EventBinding(ListChange change, ListEdited edited = nullptr,
                           ListItemKey deleteKey = nullptr,
                           ListSubItemEdited subItemEdited = nullptr, Notify copyKey = nullptr,
                           Notify pasteKey = nullptr)
        : onChange(change),
          onEdited(edited),
          onDeleteKey(deleteKey),
          onSubItemEdited(subItemEdited),
          onCopyKey(copyKey),
          onPasteKey(pasteKey) {}

    Notify onClick = nullptr;       // buttons
    ListChange onChange = nullptr;  // list views
    ListEdited onEdited = nullptr;  // list views
    ListItemKey onDeleteKey = nullptr;  // list views: Delete on the selected row
    ListSubItemEdited onSubItemEdited = nullptr;  // list views: sub-items editable in place
    Notify onCopyKey = nullptr;                   // list views: Ctrl+C
    Notify onPasteKey = nullptr;                  // list views: Ctrl+V
};

// One command of a control's popup menu.
template <class Form>
struct MenuItemRow {
    TMenuItem* Form::*member;
    const char* caption;
    const char* shortCut;  // Qt's portable form ("F2", "Ctrl+Z"); "" for none
    void (Form::*onClick)(TObject*);
};

template <class Form>
struct ControlSpec {
    // The form's member that receives the control; its type says what the control is.
    using Member = std::variant<TLabel * Form::*, TEdit * Form::*, TBitBtn * Form::*,
                                TListView * Form::*, TPanel * Form::*>;

    // The variant's alternative decides which class BuildForm creates, so changing the type of the
    // form's member is enough to change the control.
    Member member;
    // The key for FindControl: parent and focusControl in other rows refer to this text.
    const char* name;
    const char* parent;  // null: the form itself
    int left, top, width, height;
    const char* caption;
    int tabOrder;
    ControlSettings settings;
    EventBinding<Form> event;
};

// The settings of the window itself. A null handler leaves the matching event unset, and onCommand
// may be left out of a table altogether.
template <class Form>
struct FormSpec {
    const char* caption;
    int left, top, width, height;  // outer bounds, frame included
    const char* fontName;
    int fontPixelHeight;
    void (Form::*onCreate)(TObject*);
    void (Form::*onClose)(TObject*, TCloseAction&);
    void (Form::*onEndSession)(TObject*);
    void (Form::*onCommand)(TObject*, FormCommand) = nullptr;
};

namespace layout_detail {

inline void Apply(TLabel& label, const char* caption, const ControlSettings& settings) {
    label.SetCaption(caption);
    if (settings.live) label.SetLive();
}
// An edit box has no caption of its own, so the row's caption becomes its starting text.
inline void Apply(TEdit& edit, const char* caption, const ControlSettings&) {
    edit.SetText(caption);
}
inline void Apply(TBitBtn& button, const char* caption, const ControlSettings& settings) {
    button.SetCaption(caption);
    button.SetGlyph(settings.glyph);
    button.SetCancel(settings.cancel);
}
// The caption is ignored here; columns are added in array order, which makes entry 0 the first
// column.
inline void Apply(TListView& list, const char*, const ControlSettings& settings) {
    for (std::size_t i = 0; i < settings.columnCount; ++i) list.AddColumn(settings.columns[i]);
}
inline void Apply(TPanel& panel, const char*, const ControlSettings& settings) {
    panel.SetLowered(settings.lowered);
    if (settings.statusBar) panel.SetStatusBar();
}

// The closure copies the method pointer out of the row but refers to the form, so it does not
// depend on the table once it is bound.
template <class Form>
void Bind(Form& form, TBitBtn& button, const EventBinding<Form>& event) {
    if (!event.onClick) return;
    button.OnClick = [&form, handler = event.onClick](TObject* sender) {
        Application->Dispatch([&] { (form.*handler)(sender); });
    };
}
template <class Form>
void Bind(Form& form, TListView& list, const EventBinding<Form>& event) {
    if (event.onChange) {
        list.OnChange = [&form, handler = event.onChange](TObject* sender, TListItem* item,
                                                          TItemChange change) {
            Application->Dispatch([&] { (form.*handler)(sender, item, change); });
        };
    }
    if (event.onDeleteKey) {
        list.OnDeleteKey = [&form, handler = event.onDeleteKey](TObject* sender, TListItem* item) {
            Application->Dispatch([&] { (form.*handler)(sender, item); });
        };
    }
    // Both keys share one handler shape, so a single loop binds them. The lambda's init-capture
    // makes a copy of handler because C++17 does not let a lambda capture a structured binding by
    // name.
    for (auto [key, handler] : {std::pair{&list.OnCopyKey, event.onCopyKey},
                                std::pair{&list.OnPasteKey, event.onPasteKey}}) {
        if (!handler) continue;
        *key = [&form, handler = handler](TObject* sender) {
            Application->Dispatch([&] { (form.*handler)(sender); });
        };
    }
    if (event.onSubItemEdited) {
        list.OnSubItemEdited = [&form, handler = event.onSubItemEdited](
                                   TObject* sender, TListItem* item, int subItem,
                                   const AnsiString& text) {
            Application->Dispatch([&] { (form.*handler)(sender, item, subItem, text); });
        };
    }
    if (event.onEdited) {
        list.OnEdited = [&form, handler = event.onEdited](TObject* sender, TListItem* item,
                                                          const AnsiString& text) {
            Application->Dispatch([&] { (form.*handler)(sender, item, text); });
        };
    }
}
// Chosen for the control types without an overload of their own above, namely labels, edits and
// panels. Their event column is ignored.
template <class Form, class Control>
void Bind(Form&, Control&, const EventBinding<Form>&) {}

// Null when no control has that name yet or when it is not a TWinControl, and so cannot hold
// others; BuildForm turns that into an exception.
inline TWinControl* Container(TForm& form, const char* parent) {
    if (!parent) return &form;
    return dynamic_cast<TWinControl*>(form.FindControl(parent));
}

}  // namespace layout_detail

// Builds `form` from its layout: the form's settings, then each control in
// table order, then the tab order.
template <class Form, std::size_t N>
void BuildForm(Form& form, const FormSpec<Form>& window, const ControlSpec<Form> (&controls)[N]) {
    using namespace layout_detail;
    form.SetCaption(window.caption);
    form.SetWindowBounds(window.left, window.top, window.width, window.height);
    form.SetFont(window.fontName, window.fontPixelHeight);

    std::vector<std::pair<int, TWinControl*>> tabStops;
    for (const ControlSpec<Form>& row : controls) {
        TWinControl* parent = Container(form, row.parent);
        // Reached by a misspelt parent as well as by a parent whose row comes later. The controls
        // of earlier rows are already in the form by then.
        if (!parent) throw Exception(AnsiString("no container for ") + row.name);
        std::visit(
            [&](auto member) {
                using Control = std::remove_pointer_t<
                    std::remove_reference_t<decltype(std::declval<Form&>().*member)>>;
                // Strips the member's type down to its class, as TEdit* Form::* gives TEdit. The
                // form owns the new object; the pointer kept here and in the form's member does
                // not.
                Control* control = form.Adopt(std::make_unique<Control>(parent));
                control->SetName(row.name);
                control->SetBounds(row.left, row.top, row.width, row.height);
                Apply(*control, row.caption, row.settings);
                Bind(form, *control, row.event);
                form.*member = control;
                // Tested at compile time, because a control that is not a TWinControl could not be
                // put in tabStops. For such a control tabOrder is ignored.
                if constexpr (std::is_base_of_v<TWinControl, Control>) {
                    if (row.tabOrder != kNoTabStop) tabStops.emplace_back(row.tabOrder, control);
                }
            },
            row.member);
    }
    // Rows with equal tabOrder keep their table order because the sort is stable. Rows numbered 2,
    // 0, 1 end up second, third, first; gaps between numbers do no harm.
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TWinControl*> order;
    for (const auto& stop : tabStops) order.push_back(stop.second);
    form.SetTabOrder(order);
    // Once every control exists, and after the tab order has placed them.
    for (const ControlSpec<Form>& row : controls) {
        if (!row.settings.focusControl) continue;
        auto* label = dynamic_cast<TLabel*>(form.FindControl(row.name));
        auto* named = dynamic_cast<TWinControl*>(form.FindControl(row.settings.focusControl));
        // Thrown for a focusControl name that matches nothing, and also for one set on a row that
        // is not a label.
        if (!label || !named) throw Exception(AnsiString("no control for ") + row.name);
        label->SetFocusControl(named);
    }

    if (window.onCreate) {
        form.OnCreate = [&form, handler = window.onCreate](TObject* sender) {
            Application->Dispatch([&] { (form.*handler)(sender); });
        };
    }
    if (window.onClose) {
        // The action is passed by reference, so what the handler chooses gets back to whoever
        // raised the event.
        form.OnClose = [&form, handler = window.onClose](TObject* sender, TCloseAction& action) {
            // A handler that fails leaves the form open.
            if (!Application->Dispatch([&] { (form.*handler)(sender, action); })) {
                action = TCloseAction::None;
            }
        };
    }
    if (window.onCommand) {
        form.OnCommand = [&form, handler = window.onCommand](TObject* sender,
                                                             FormCommand command) {
            Application->Dispatch([&] { (form.*handler)(sender, command); });
        };
    }
    if (window.onEndSession) {
        form.OnEndSession = [&form, handler = window.onEndSession](TObject* sender) {
            Application->Dispatch([&] { (form.*handler)(sender); });
        };
    }
}

// Fills `menu` from its items' table; `onPopup` runs before each showing.
template <class Form, std::size_t N>
void BuildPopupMenu(Form& form, TPopupMenu& menu, void (Form::*onPopup)(TObject*),
                    const MenuItemRow<Form> (&items)[N]) {
    // Each row needs both a member and a handler, since neither is tested for null, unlike
    // onPopup.
    for (const MenuItemRow<Form>& row : items) {
        TMenuItem* item = menu.Add(row.caption, row.shortCut);
        item->OnClick = [&form, handler = row.onClick](TObject* sender) {
            Application->Dispatch([&] { (form.*handler)(sender); });
        };
        // Lets the form reach the item later, for instance from its onPopup handler.
        form.*row.member = item;
    }
    if (onPopup) {
        menu.OnPopup = [&form, onPopup](TObject* sender) {
            Application->Dispatch([&] { (form.*onPopup)(sender); });
        };
    }
}
