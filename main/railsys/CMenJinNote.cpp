/*
 * Turns the notes gathered during a layout into command-line messages, one per note and in the
 * order they were added. The two kinds about undrawn devices go through the refusal printer with a
 * Chinese and an English text.
 */
#include "main/railsys/CMenJinNote.h"

#include "common/base/CRefusalUtil.h"

#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

void CMenJinNote::Print(const std::vector<CMenJinNote>& notes)
{
    for (const CMenJinNote& note : notes)
        switch (note.m_kind) {
        case Kind::noCombinedDevice:
            CRefusalUtil::Print(cad::format(L"\n设备\"%s\"没有组合设备属性, 无法绘制.", note.m_strSubject.c_str()),
                                L"the device " + note.m_strSubject + L" was not drawn: it has no combined-device property");
            break;
        case Kind::combinedDeviceMissing:
            CRefusalUtil::Print(cad::format(L"\n程序后台文件%s缺失.", note.m_strSubject.c_str()),
                                L"a device was not drawn: " + note.m_strSubject + L" does not exist");
            break;
        case Kind::singleCableSpec:
            // This kind carries no subject, so the message is fixed.
            cad::printToCommandLine(L"\n注意,连接信息应该存在两种规格");
            break;
        }
}
