// Between drag and drop and Qt, for the test harness: the drags a program starts run through a
// runner the test gives (the desktop's drag cannot be driven headless), and the drag image can be
// looked at. Including this header brings in Qt's headers.
#pragma once

#include <QImage>
#include <QMimeData>
#include <QRect>

#include <functional>

// While set, COleDataSource::DoDragDrop hands its data to the runner instead of the desktop's
// drag; the runner answers the action the drop reported. An empty runner restores the desktop's.
void SetDragRunner(std::function<Qt::DropAction(QMimeData* data, Qt::DropActions allowed)> runner);
// Whether the drag image (CImageList::BeginDrag) shows now, where on the screen and what.
bool DragImageShown(QRect* place, QImage* picture);
