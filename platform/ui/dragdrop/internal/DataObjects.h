// The layer's access to a data object: reading the data of a drag. Internal.
#pragma once

class COleDataObject;
class QMimeData;

struct DataObjectAccess {
    // The data object reads the data (which may go away: it then offers nothing) until Release.
    static void Attach(COleDataObject& object, const QMimeData* data);
};
