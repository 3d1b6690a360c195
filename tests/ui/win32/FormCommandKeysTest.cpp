// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z pressed in the real window: the form's
// command wherever the focus is, except where an edit box has typing of its
// own to take back, and never in a list view's in-place editor.
#include <string>
#include <vector>

#include "ProgramTest.h"
#include "TEdit.h"
#include "TForm.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

using Commands = std::vector<std::string>;

class FormCommandKeysTest : public ProgramTest {
protected:
    // Starts the program with a recording OnCommand in place of the form's.
    void StartRecording() {
        Start();
        Form1->OnCommand = [this](TObject* sender, FormCommand command) {
            EXPECT_EQ(sender, Form1);
            given.push_back(command == FormCommand::Undo ? "Undo" : "Redo");
        };
    }

    // The commands the form is given for `key`.
    Commands GivenFor(Key key) {
        given.clear();
        Press(key);
        return given;
    }

    Commands given;
};

TEST_F(FormCommandKeysTest, EachKeyReachesTheFormWhereverTheFocusIs) {
    StartRecording();
    ASSERT_TRUE(Add("1", "김철수", "20").empty());
    const struct {
        const char* where;
        void (*focus)();
    } places[] = {
        {"an edit box with nothing typed", [] { Form1->EditNo2->SetFocus(); }},
        {"the list", [] { ClickRow(Form1->LV1, 0); }},
        {"a button", [] { Form1->BitBtn2->SetFocus(); }},
    };
    const struct {
        Key key;
        const char* command;
    } keys[] = {{Key::Undo, "Undo"}, {Key::Redo, "Redo"}, {Key::RedoShiftZ, "Redo"}};
    for (const auto& place : places) {
        for (const auto& key : keys) {
            SCOPED_TRACE(std::string(place.where) + ": " + key.command);
            place.focus();
            EXPECT_EQ(GivenFor(key.key), Commands{key.command});
        }
    }
    EXPECT_EQ(Form1->EditNo2->Text().str(), "");
}

TEST_F(FormCommandKeysTest, AnEditBoxTakesBackItsTypingBeforeTheForm) {
    StartRecording();
    TEdit* box = Form1->EditNo2;
    Type(box, "12");
    // The box has no redo: both redo keys are the form's, and leave the typing.
    EXPECT_EQ(GivenFor(Key::Redo), Commands{"Redo"});
    EXPECT_EQ(GivenFor(Key::RedoShiftZ), Commands{"Redo"});
    EXPECT_EQ(box->Text().str(), "12");

    EXPECT_EQ(GivenFor(Key::Undo), Commands{});
    EXPECT_EQ(box->Text().str(), "");
    // Its one undo is spent: the next one is the form's, and does not put
    // the typing back.
    EXPECT_EQ(GivenFor(Key::Undo), Commands{"Undo"});
    EXPECT_EQ(box->Text().str(), "");
}

TEST_F(FormCommandKeysTest, TheInPlaceEditorKeepsItsOwnKeys) {
    StartRecording();
    ASSERT_TRUE(Add("1", "김철수", "20").empty());
    TypeRowName(0, "이영희");
    for (Key key : {Key::Undo, Key::Redo, Key::RedoShiftZ}) {
        EXPECT_EQ(GivenFor(key), Commands{});
        EXPECT_TRUE(Form1->LV1->IsEditing());
    }
    Press(Key::Escape);
    EXPECT_FALSE(Form1->LV1->IsEditing());
    EXPECT_EQ(RowCaptions(), std::vector<std::string>{"김철수"});
}

}  // namespace
