#pragma once
#include <cstdint>

// A singly linked list of item references: the one container of the engine.
// The list owns its nodes, never its items; owners of the items free them themselves.
// Users walk it from `head` along `next`.
template <typename T>
struct ListNode {
    T* item = nullptr;
    ListNode* next = nullptr;
};

template <typename T>
class List {
public:
    using Node = ListNode<T>;

    List() = default;
    ~List() { clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    void append(T* item)
    {
        Node* node = new Node{item, nullptr};
        cursor = node;
        if (head != nullptr || tail != nullptr)
            tail->next = node;
        else
            head = node;
        ++count;
        tail = node;
    }

    bool popFront(T*& item)
    {
        if (head == nullptr)
            return false;
        cursor = head;
        head = head->next;
        item = cursor->item;
        if (head == nullptr)
            tail = nullptr;
        delete cursor;
        cursor = nullptr;
        --count;
        return true;
    }

    void clear()
    {
        T* discarded = nullptr;
        while (popFront(discarded)) {
        }
        count = 0;
    }

    // Unlinks the first node carrying exactly this item; returns the item, or null when absent.
    T* remove(T* item)
    {
        previous = nullptr;
        for (cursor = head; cursor != nullptr; previous = cursor, cursor = cursor->next) {
            if (cursor->item != item)
                continue;
            if (previous == nullptr)
                head = cursor->next;
            else
                previous->next = cursor->next;
            if (cursor == tail)
                tail = previous;
            delete cursor;
            cursor = nullptr;
            --count;
            return item;
        }
        return nullptr;
    }

    Node* cursor = nullptr;   // node last appended, popped or visited by remove
    Node* previous = nullptr; // node before cursor during remove
    Node* head = nullptr;
    Node* tail = nullptr;
    std::int32_t count = 0;
};
