// An open white document with an empty history, and readers of the stream's bytes.
#pragma once

#include "history/KivoHist.h"
#include "paint/PaintFixture.h"
#include "panels/KivoDelt.h"

#include <vector>

namespace morvel::test {

class HistoryTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        New_White(64, 48);
        SV_Finish();
    }
};

// The stream's bytes from the start to high.
inline std::vector<uint8_t> Stream_Bytes() {
    return {g_stream.buf, g_stream.high.raw_ptr};
}

inline uint16_t Stream_Size() {
    return uint16_t(g_stream.high.raw_ptr - g_stream.buf);
}

// The operations of the records from the start to high.
inline std::vector<int> Stream_Ops() {
    std::vector<int> ops;
    a_stream_ptr p{g_stream.buf, 1, 1};
    do {
        if (p.raw_ptr != g_stream.high.raw_ptr) ops.push_back(StreamPtr_Op(p));
    } while (StreamPtr_Fwd(p));
    return ops;
}

// A point list holding the given points.
inline a_pointlist_rec *Make_List(const std::vector<Point> &points) {
    a_pointlist_rec *list = nullptr;
    New_Pointlist(uint16_t(points.size()), list);
    for (size_t k = 0; k < points.size(); ++k) list->points[k] = points[k];
    return list;
}

} // namespace morvel::test
