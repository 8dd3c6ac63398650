#pragma once

#include <QIcon>
#include <QWidget>

class QHBoxLayout;
class QToolButton;

// A row of joined push segments, each with a label or an image. Clicking a
// segment makes it the selected segment and reports it; segments do not
// stay down. The segments are the control's direct child buttons, in order,
// so BVPSetSegmentDescriptions names them for assistive technology.
class SegmentedControl : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedControl(QWidget* parent = nullptr);

    int segmentCount() const;
    // Adds empty segments at the end or removes segments from the end.
    void setSegmentCount(int count);
    void setLabel(const QString& label, int segment);
    QString label(int segment) const;
    void setImage(const QIcon& image, int segment);
    void setSegmentEnabled(bool enabled, int segment);
    // False for a segment the control does not have.
    bool isSegmentEnabled(int segment) const;
    // -1: none.
    int selectedSegment() const { return _selectedSegment; }
    void setSelectedSegment(int segment);

    QToolButton* segmentButton(int segment) const;

Q_SIGNALS:
    void segmentClicked(int segment);

private:
    QHBoxLayout* _layout;
    QList<QToolButton*> _segments;
    int _selectedSegment = -1;
};
