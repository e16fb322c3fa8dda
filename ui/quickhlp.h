#pragma once
// The Quick Help dialog: how to use the calculator, in an editable memo. Made when first
// opened (forms.h) and shown modally from Help, Quick Help...; what the user types
// into the memo stays until the program ends.

#include <QDialog>
#include <memory>

namespace Ui {
class TQuickHelpDlg;
}

namespace koberlin {

class TQuickHelpDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TQuickHelpDlg(QWidget* parent = nullptr);
  ~TQuickHelpDlg() override;

 protected:
  // Every opening starts on Close, so Enter closes the dialog at once.
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TQuickHelpDlg> ui_;
};

}  // namespace koberlin
