// An ordered in-memory table of records with one current-record buffer through
// which every row enters and leaves it, as the catalogue and the window rely on.
//
// Record must provide:
//   static std::strong_ordering compareField(const Record&, const Record&, int fieldNo);
//   void clear();   // mode 0: texts to spaces, NUL texts empty, numbers 0
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <new>
#include <span>
#include <vector>

namespace lafrance {

// Error numbers the table operations set.
inline constexpr int kErrEntryNotFound = 30;
inline constexpr int kErrInsufficientMemory = 8;

// The error of the last table operation of this thread; 0 = success.
int ERRORCODE();
void setErrorCode(int code);

template <class Record>
class Queue {
public:
    // The current-record buffer, read and written directly by any code (DEPTS:NUMERO ...).
    Record buffer{};

    Queue() { buffer.clear(); }

    std::int32_t count() const { return static_cast<std::int32_t>(seq_.size()); }
    std::int32_t position() const { return position_; }

    // Row `pos` (1-based) of the current sequence, for display: touches neither
    // the buffer nor the position.
    const Record& rowAt(std::int32_t pos) const { return rows_[seq_[pos - 1]]; }

    // Called after every change of the rows or of the sequence (append, sort, removal).
    void setChangeListener(std::function<void()> f) { listener_ = std::move(f); }

    void add() {
        setErrorCode(0);
        try {
            // Both vectors get room first, so that a failure leaves them in step.
            grow(rows_);
            grow(seq_);
        } catch (const std::bad_alloc&) {
            setErrorCode(kErrInsufficientMemory);
            return;
        }
        rows_.push_back(buffer);
        seq_.push_back(static_cast<std::int32_t>(rows_.size() - 1));
        position_ = count();
        changed();
    }

    void getByPosition(std::int32_t n) {
        setErrorCode(0);
        if (n < 1 || n > count()) {
            setErrorCode(kErrEntryNotFound);
            if (n == 0) position_ = 0;
            return;
        }
        buffer = rows_[seq_[n - 1]];
        position_ = n;
    }

    void getByKey(std::span<const int> key) {
        setErrorCode(0);
        for (std::int32_t i = 0; i < count(); ++i) {
            if (compare(rows_[seq_[i]], buffer, key) == 0) {
                buffer = rows_[seq_[i]];
                position_ = i + 1;
                return;
            }
        }
        setErrorCode(kErrEntryNotFound);
        position_ = 0;
    }

    void sort(std::span<const int> key) {
        setErrorCode(0);
        if (seq_.size() < 2) return;
        std::vector<std::int32_t> scratch;
        try {
            scratch.resize(seq_.size());
        } catch (const std::bad_alloc&) {
            setErrorCode(kErrInsufficientMemory);
            return;
        }
        sortRange(0, count() - 1, key, scratch);
        changed();
    }

    void clearBuffer(int /*mode*/ = 0) { buffer.clear(); }

    void freeRows() {
        setErrorCode(0);
        rows_.clear();
        seq_.clear();
        position_ = 0;
        changed();
    }

    void destroy() {
        std::vector<Record>().swap(rows_);
        std::vector<std::int32_t>().swap(seq_);
        position_ = 0;
    }

    static std::strong_ordering compare(const Record& a, const Record& b, std::span<const int> key) {
        for (int f : key) {
            const int field = f < 0 ? -f : f;
            auto c = Record::compareField(a, b, field);
            if (c != 0) return f < 0 ? 0 <=> c : c;
        }
        return std::strong_ordering::equal;
    }

private:
    // The insertion/merge sort the callers depend on for its order among equal keys
    // (it is not stable: see merge()). lo and hi are 0-based places of seq_.
    void sortRange(std::int32_t lo, std::int32_t hi, std::span<const int> key, std::vector<std::int32_t>& scratch) {
        if (hi - lo < 1) return;
        if (hi - lo < 9) {
            insertionSort(lo, hi, key);
            return;
        }
        const std::int32_t mid = (lo + hi) / 2;
        sortRange(lo, mid, key, scratch);
        sortRange(mid + 1, hi, key, scratch);
        merge(lo, mid, hi, key, scratch);
    }

    std::strong_ordering cmp(std::int32_t a, std::int32_t b, std::span<const int> key) const {
        return compare(rows_[a], rows_[b], key);
    }

    // Each row goes in front of the first earlier row greater than it, so behind equal ones.
    void insertionSort(std::int32_t lo, std::int32_t hi, std::span<const int> key) {
        for (std::int32_t i = lo + 1; i <= hi; ++i) {
            const std::int32_t row = seq_[i];
            std::int32_t j = lo;
            while (j < i && cmp(seq_[j], row, key) <= 0) ++j;
            if (j == i) continue;
            for (std::int32_t k = i; k > j; --k) seq_[k] = seq_[k - 1];
            seq_[j] = row;
        }
    }

    // Merges lo..mid with mid+1..hi in runs: while taking right rows, a right row
    // goes ahead of an equal left row; while taking left rows, a left row goes
    // ahead of an equal right row.
    void merge(std::int32_t lo, std::int32_t mid, std::int32_t hi, std::span<const int> key,
               std::vector<std::int32_t>& scratch) {
        const std::int32_t first = seq_[mid + 1];
        std::int32_t p = lo;
        while (p <= mid && cmp(seq_[p], first, key) <= 0) ++p;
        if (p > mid) return;

        // The left rows from p on move out of the way; the right ones are read in place,
        // never overtaken by the writes, which stay behind the next right row.
        const std::int32_t leftCount = mid - p + 1;
        for (std::int32_t i = 0; i < leftCount; ++i) scratch[i] = seq_[p + i];
        std::int32_t l = 0;        // next left row, in scratch
        std::int32_t r = mid + 1;  // next right row, in seq_
        std::int32_t out = p;
        bool takingRight = true;
        seq_[out++] = seq_[r++];  // the first run begins with the first right row
        while (l < leftCount) {
            if (takingRight) {
                if (r > hi) break;
                if (cmp(scratch[l], seq_[r], key) >= 0) {
                    seq_[out++] = seq_[r++];
                } else {
                    takingRight = false;
                }
            } else {
                if (r > hi || cmp(scratch[l], seq_[r], key) <= 0) {
                    seq_[out++] = scratch[l++];
                } else {
                    takingRight = true;
                }
            }
        }
        while (l < leftCount) seq_[out++] = scratch[l++];
        // Right rows still unread keep their places.
    }

    template <class V>
    static void grow(V& v) {
        if (v.size() == v.capacity()) v.reserve(v.size() < 8 ? 8 : v.size() * 2);
    }

    void changed() {
        if (listener_) listener_();
    }

    std::vector<Record> rows_;
    std::vector<std::int32_t> seq_;  // the current sequence: indices into rows_
    std::int32_t position_ = 0;
    std::function<void()> listener_;
};

// The table operations under the names the rest of the program uses.
template <class R>
void QueueAdd(Queue<R>& q) {
    q.add();
}
template <class R>
std::int32_t QueueRecords(Queue<R>& q) {
    setErrorCode(0);
    return q.count();
}
template <class R>
void QueueGetByPosition(Queue<R>& q, std::int32_t n) {
    q.getByPosition(n);
}
template <class R>
void QueueGetByKey(Queue<R>& q, std::initializer_list<int> key) {
    q.getByKey(std::span<const int>(key.begin(), key.size()));
}
template <class R>
void QueueSort(Queue<R>& q, std::initializer_list<int> key) {
    q.sort(std::span<const int>(key.begin(), key.size()));
}
template <class R>
std::int32_t QueuePointer(Queue<R>& q) {
    setErrorCode(0);
    return q.position();
}
template <class R>
void QueueClearBuffer(Queue<R>& q, int mode = 0) {
    q.clearBuffer(mode);
}
template <class R>
void QueueFree(Queue<R>& q) {
    q.freeRows();
}
template <class R>
void QueueDestroy(Queue<R>& q) {
    q.destroy();
}

}  // namespace lafrance
