#pragma once
// The program's three forms. Start-up makes them once, in this order, and the rest of
// the window code reaches them through these references until the program ends. The
// dialogs are shown modally when the Help menu asks and hidden in between, so what the
// user changed in them (the Quick Help text) stays changed.

#include <memory>

namespace koberlin {

class TForm1;
class TAboutBox;
class TQuickHelpDlg;

extern TForm1* Form1;
extern TAboutBox* AboutBox;
extern TQuickHelpDlg* QuickHelpDlg;

// Owns the forms for as long as it lives: makes them, none of them shown, and sets the
// references; its end deletes them and clears the references.
class Forms {
 public:
  Forms();
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

 private:
  // Declared after Form1, their parent, so that they are deleted before it.
  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TAboutBox> about_box_;
  std::unique_ptr<TQuickHelpDlg> quick_help_dlg_;
};

}  // namespace koberlin
