# A purchase recorded in another player's move file, before the replay applies it.
orr_fuzz(model_purchase_record orr_model)
