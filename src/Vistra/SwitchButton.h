#pragma once

#include <QAbstractButton>

namespace Vistra {

// A two-state button drawn as a sliding switch with its title after it.
// Space and a click toggle it; assistive technology sees a check box.
class SwitchButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SwitchButton(QWidget* parent = nullptr);

    // The small control size: a smaller track and knob.
    void setSmall(bool small);
    bool isSmall() const { return _small; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QSize trackSize() const;
    int textSpacing() const { return _small ? 4 : 6; }
    bool _small = false;
};

} // namespace Vistra
