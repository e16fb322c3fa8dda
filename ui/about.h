#pragma once
// The About box: the program's icon, name and version. Made when first opened
// (forms.h) and shown modally from Help, About...

#include <QDialog>
#include <memory>

namespace Ui {
class TAboutBox;
}

namespace koberlin {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);
  ~TAboutBox() override;

 protected:
  // Every opening starts on OK, so Enter closes the box at once.
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TAboutBox> ui_;
};

}  // namespace koberlin
