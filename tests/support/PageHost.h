#pragma once

#include "office/HostTable.h"
#include "office/memory/MemoryApplication.h"
#include "office/page/HtmlPage.h"

#include <memory>

// The page host as FrontPage: the in-memory application with one page of
// the page host as its active document.
class PageHost : public office::memory::MemoryApplication {
public:
    explicit PageHost(std::shared_ptr<office::page::HtmlPage> page)
        : MemoryApplication(office::FrontPageHostName), page(std::move(page))
    {
    }
    std::shared_ptr<office::Document> ActiveDocument() override { return page; }

private:
    std::shared_ptr<office::page::HtmlPage> page;
};
