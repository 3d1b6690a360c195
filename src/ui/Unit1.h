#pragma once

#include "Application.h"
#include "CStudent.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TListView.h"
#include "TPanel.h"

// The main form: the student entry block, the delete block, the student list
// and the status line under it.
class TForm1 : public TForm {
public:
    TEdit* EditName = nullptr;
    TEdit* EditAge = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TEdit* EditNo2 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
    TEdit* EditNo = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TListView* LV1 = nullptr;
    TLabel* Label4 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* LNo = nullptr;

    void BitBtn1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void LV1Change(TObject* Sender, TListItem* Item, TItemChange Change);
    void BitBtn2Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormEndSession(TObject* Sender);

    explicit TForm1(TComponent* Owner);

    // Appends the row of a used slot: its name, its age, and its number as the row's data.
    void AddListItem(const StudentRecord& record);

private:
    // "Student.dat" exists but could not be read, so the table does not hold it.
    bool loadFailed = false;
};

// Builds the form's controls from its layout table.
void LoadFormResource(TForm1& form);

extern CStudent students;
extern TForm1* Form1;
