#include "ui/forms.h"

#include <QApplication>

#include "ui/about.h"
#include "ui/form1.h"
#include "ui/measurement_launcher.h"
#include "ui/pictures/pictures.h"
#include "ui/quickhlp.h"

namespace koberlin {

template <typename Dialog>
MadeOnFirstUse<Dialog>::MadeOnFirstUse() = default;

template <typename Dialog>
MadeOnFirstUse<Dialog>::~MadeOnFirstUse() = default;

template <typename Dialog>
Dialog* MadeOnFirstUse<Dialog>::Get() {
  if (!made_) made_ = std::make_unique<Dialog>(Form1);
  return made_.get();
}

template class MadeOnFirstUse<TAboutBox>;
template class MadeOnFirstUse<TQuickHelpDlg>;

TForm1* Form1 = nullptr;
MadeOnFirstUse<TAboutBox> AboutBox;
MadeOnFirstUse<TQuickHelpDlg> QuickHelpDlg;

Forms::Forms() : form1_(std::make_unique<TForm1>()) {
  Form1 = form1_.get();
  // The icon decoded while the main window was being made. Qt gives a window made while
  // the application has an icon that icon twice, and on X11 sends every size of it to
  // the server each time; a window already made gets it once.
  form1_->winId();
  QApplication::setWindowIcon(ProgramIcon());
  OpenDroppedFilesAsMeasurements(form1_.get());
}

Forms::~Forms() {
  DeleteMeasurementWindow();
  QuickHelpDlg.made_.reset();
  AboutBox.made_.reset();
  Form1 = nullptr;
}

}  // namespace koberlin
