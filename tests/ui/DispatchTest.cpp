// The one dispatch point: whatever a handler throws is shown, and the window goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "FormLayout.h"
#include "UserDriver.h"

namespace {

// Checks how exceptions thrown by a form surface through Application. One form has click and close
// handlers that throw, and the other fails while its resource loads. CreateForm leads to the
// LoadFormResource overload for the form's type, where BuildForm uses the two spec tables to tie
// controls and handlers to members. The tests then trigger the handlers inside AnswerBoxes, which
// returns the boxes that were shown.
class ThrowingForm : public TForm {
public:
    explicit ThrowingForm(TComponent* owner) : TForm(owner) {}

    TBitBtn* Message = nullptr;
    TBitBtn* Other = nullptr;
    int clicks = 0;

    void MessageClick(TObject*) {
        // Counted before the throw, so the count proves the handler ran even though it never
        // returns normally.
        ++clicks;
        throw Exception("처리하지 못하였소");
    }
    void OtherClick(TObject*) {
        ++clicks;
        // Not an Exception, so the test expects a box with empty text instead of this message.
        throw std::runtime_error("not meant for the user");
    }
    void FormClose(TObject*, TCloseAction&) { throw Exception("closing failed"); }
};

const FormSpec<ThrowingForm> kSpec = {
    "Throwing", 10, 10, 300, 200, "굴림", 12, nullptr, &ThrowingForm::FormClose, nullptr};
const ControlSpec<ThrowingForm> kControls[] = {
    {&ThrowingForm::Message,
     "Message",
     nullptr,
     10,
     10,
     100,
     30,
     "Message",
     0,
     {},
     &ThrowingForm::MessageClick},
    {&ThrowingForm::Other,
     "Other",
     nullptr,
     10,
     50,
     100,
     30,
     "Other",
     1,
     {},
     &ThrowingForm::OtherClick},
};

class BrokenForm : public TForm {
public:
    explicit BrokenForm(TComponent* owner) : TForm(owner) {}
};

// Found by the application object beside the form classes.
void LoadFormResource(ThrowingForm& form) {
    BuildForm(form, kSpec, kControls);
}

void LoadFormResource(BrokenForm&) {
    throw Exception("no resource");
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override { Application->Initialize(); }
    // The tests never delete their forms; Application outlives each test, so its forms must go
    // here.
    void TearDown() override { Application->DestroyForms(); }
};

TEST_F(DispatchTest, HandlerExceptionsAreShownAndTheWindowGoesOn) {
    ThrowingForm* form = nullptr;
    Application->CreateForm(form);
    ShowAndActivate(form);

    std::vector<ShownBox> boxes = AnswerBoxes([&] { Click(form->Message); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "처리하지 못하였소");
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
    EXPECT_EQ(boxes[0].caption, Application->Title().str());

    boxes = AnswerBoxes([&] { Click(form->Other); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "");

    // Third click: 1 + 1 + 1 = 3 shows that Message still reaches its handler after both kinds of
    // exception.
    AnswerBoxes([&] { Click(form->Message); });
    EXPECT_EQ(form->clicks, 3);

    // A close handler that throws leaves the window open.
    boxes = AnswerBoxes([&] { form->Close(); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "closing failed");
    EXPECT_TRUE(form->Visible());
}

TEST_F(DispatchTest, FailedConstructionLeavesTheVariableNull) {
    // A non-null start value, never dereferenced here, so the null checked below must have been
    // set by CreateForm.
    BrokenForm* form = reinterpret_cast<BrokenForm*>(this);
    EXPECT_THROW(Application->CreateForm(form), Exception);
    EXPECT_EQ(form, nullptr);
}

}  // namespace
