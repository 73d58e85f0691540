# The reader of the campaign's briefing files.
orr_fuzz(model_briefing_file orr_model)
