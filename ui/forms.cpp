#include "ui/forms.h"

#include "ui/about.h"
#include "ui/form1.h"
#include "ui/quickhlp.h"

namespace koberlin {

TForm1* Form1 = nullptr;
TAboutBox* AboutBox = nullptr;
TQuickHelpDlg* QuickHelpDlg = nullptr;

Forms::Forms()
    : form1_(std::make_unique<TForm1>()),
      about_box_(std::make_unique<TAboutBox>(form1_.get())),
      quick_help_dlg_(std::make_unique<TQuickHelpDlg>(form1_.get())) {
  Form1 = form1_.get();
  AboutBox = about_box_.get();
  QuickHelpDlg = quick_help_dlg_.get();
}

Forms::~Forms() {
  QuickHelpDlg = nullptr;
  AboutBox = nullptr;
  Form1 = nullptr;
}

}  // namespace koberlin
