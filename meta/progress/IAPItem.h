#pragma once
// One product of the in-app purchase service.
#include <string>

struct IAPItem {
    enum class ProductType { Consumable, NonConsumable, Subscription };

    std::string productID;
    ProductType productType = ProductType::Consumable;
    /// Rubies credited when it is bought.
    int value = 0;
};
