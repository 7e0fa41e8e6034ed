#pragma once

#include "HeadlessOffice.h"
#include "office/HostTable.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XModel.hpp>

// A new document of the host in the office; its opening connects the add-ins
// to its module. `hidden` as a batch office keeps its documents.
inline css::uno::Reference<css::frame::XModel> newDocument(const office::libreoffice::HeadlessOffice& office,
                                                           office::HostKind host, bool hidden)
{
    using namespace css;
    const char* factory = host == office::HostKind::Word    ? "private:factory/swriter"
                          : host == office::HostKind::Excel ? "private:factory/scalc"
                                                            : "private:factory/simpress";
    uno::Sequence<beans::PropertyValue> arguments(1);
    arguments[0].Name = "Hidden";
    arguments[0].Value <<= hidden;
    uno::Reference<frame::XComponentLoader> loader(office.desktop(), uno::UNO_QUERY_THROW);
    return uno::Reference<frame::XModel>(
        loader->loadComponentFromURL(rtl::OUString::createFromAscii(factory), "_blank", 0, arguments), uno::UNO_QUERY_THROW);
}
