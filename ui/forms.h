#pragma once
// The program's three forms. Start-up makes the main window, and each dialog the first
// time anything reaches it, so that the main window shows without waiting for forms the
// user may never open; the rest of the window code reaches them through these names
// until the program ends. The dialogs are shown modally when the Help menu asks and
// hidden in between, so what the user changed in them (the Quick Help text) stays
// changed.

#include <memory>

namespace koberlin {

class TForm1;
class TAboutBox;
class TQuickHelpDlg;

// A dialog of the main window, made on first use and then kept: it reads as a pointer
// to the dialog.
template <typename Dialog>
class MadeOnFirstUse {
 public:
  MadeOnFirstUse();
  ~MadeOnFirstUse();
  MadeOnFirstUse(const MadeOnFirstUse&) = delete;
  MadeOnFirstUse& operator=(const MadeOnFirstUse&) = delete;

  // Makes the dialog, a child of Form1, if it is not made yet.
  Dialog* Get();
  operator Dialog*() { return Get(); }
  Dialog* operator->() { return Get(); }

 private:
  friend class Forms;
  std::unique_ptr<Dialog> made_;
};

extern TForm1* Form1;
extern MadeOnFirstUse<TAboutBox> AboutBox;
extern MadeOnFirstUse<TQuickHelpDlg> QuickHelpDlg;

// Owns the forms for as long as it lives: makes the main window, not shown, sets Form1
// and the application's window icon, and lets files dropped on it open as measurements;
// its end deletes the measurement window and the dialogs that were made, then the main
// window, their parent, and clears Form1.
class Forms {
 public:
  Forms();
  ~Forms();
  Forms(const Forms&) = delete;
  Forms& operator=(const Forms&) = delete;

 private:
  std::unique_ptr<TForm1> form1_;
};

}  // namespace koberlin
