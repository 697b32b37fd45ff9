// Qt Core and Gui headers for the targets that link Qt Gui (cmake/SuitePch.cmake). Widgets stay
// out: the model floor links no window library and must not see one.
#pragma once
#include "QtCore.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
// The window layer's headers for the targets that link it (they include no Qt themselves).
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"
