#include "ProgramTest.h"

#include "Unit1.h"

ProgramTest::ProgramTest() : previousDirectory_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir.Path());
}

ProgramTest::~ProgramTest() {
    Application->DestroyForms();
    Form1 = nullptr;
    std::filesystem::current_path(previousDirectory_);
}

std::vector<ShownBox> ProgramTest::Start(std::vector<Answer> answers) {
    Application->DestroyForms();
    students.SetSize(100);
    Application->Initialize();
    std::vector<ShownBox> boxes =
        AnswerBoxes([] { Application->CreateForm(Form1); }, std::move(answers));
    ShowAndActivate(Form1);
    return boxes;
}

std::vector<ShownBox> ProgramTest::Close(std::vector<Answer> answers) {
    std::vector<ShownBox> boxes = AnswerBoxes([] { Form1->Close(); }, std::move(answers));
    ProcessEvents();
    return boxes;
}

void ProgramTest::Restart() {
    Close();
    Start();
}

bool ProgramTest::WindowOpen() const {
    return Form1 && Form1->Visible();
}

std::vector<std::string> ProgramTest::RowCaptions() const {
    std::vector<std::string> captions;
    for (int i = 0; i < Form1->LV1->Items.Count(); ++i) {
        captions.push_back(Form1->LV1->Items.Item(i).Caption().str());
    }
    return captions;
}
