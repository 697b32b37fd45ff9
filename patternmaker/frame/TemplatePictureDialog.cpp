#include "patternmaker/frame/TemplatePictureDialog.h"

#include <fstream>

int CSmithTemplateDialog::BmpFileDepth(const CString& path) {
    std::ifstream file(path.GetString(), std::ios::binary);
    unsigned char head[30] = {};
    if (!file.read(reinterpret_cast<char*>(head), sizeof head) || head[0] != 'B' || head[1] != 'M')
        return 0;
    const unsigned headerSize = head[14] | head[15] << 8 | head[16] << 16 | unsigned(head[17]) << 24;
    // A 12-byte core header keeps its bit count at 24, the longer headers at 28.
    const int at = headerSize == 12 ? 24 : 28;
    return head[at] | head[at + 1] << 8;
}
